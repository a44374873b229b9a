// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/video/VideoSearch.h"

#include "browse/DateText.h"
#include "search/Criteria.h"

namespace zov::search {
namespace {

namespace v = video;

// Turns the criteria of the search window into a test that is run on one record after another.
// videoPredicate reads the date box first, since that step can fail, and then builds a VideoQuery,
// which converts the other criteria once in its constructor. A record matches when it is not
// deleted and every criterion holds.
class VideoQuery
{
public:
    VideoQuery(const VideoCriteria& c, const v::DateStyle& style, std::optional<std::string> date)
        : labelText(c.labelText, v::LabelText, c.encoding), purchase(c.purchasePrice, v::PurchasePrice),
          current(c.currentPrice, v::CurrentPrice), mediaType{v::MediaType, c.mediaType},
          publisher(c.publisher, v::Publisher, c.encoding), notes(c.notes, v::Notes, c.encoding),
          commercial(c.commercial ? 1 : 0), style(style), date(std::move(date))
    {}

    bool operator()(ConstBytes r) const
    {
        if (v::isDeleted(r))
            return false;
        // The chain stops at the first criterion that fails. The date comes last, so its text is
        // only built for records that passed all the others.
        return labelText.holds(r) && purchase.holds(r) && current.holds(r) && mediaType.holds(r) &&
               publisher.holds(r) && notes.holds(r) && getInteger(r, v::Commercial) == commercial &&
               (!date || v::dateText(r, style) == *date);
    }

private:
    TextCriterion labelText;
    NumberCriterion purchase;
    NumberCriterion current;
    ListCriterion mediaType;
    TextCriterion publisher;
    TextCriterion notes;
    std::int16_t commercial;
    v::DateStyle style;
    std::optional<std::string> date; // the box's date in its displayed form, when the box is not empty
};

} // namespace

std::optional<ItemPredicate> videoPredicate(const VideoCriteria& criteria, const video::DateStyle& style)
{
    std::optional<std::string> date;
    // An empty box leaves `date` without a value, and the query then skips the date test.
    if (!criteria.aquireDate.empty()) {
        const std::optional<double> serial = dates::readDate(criteria.aquireDate, style.datePattern, style.currentYear);
        if (!serial)
            return std::nullopt;
        // Turned back into text so that the box is compared as displayed, not as typed.
        date = dates::dateText(*serial, style.datePattern, style.timePattern);
    }
    return ItemPredicate(VideoQuery(criteria, style, std::move(date)));
}

} // namespace zov::search
