// SPDX-License-Identifier: GPL-3.0-or-later
#include "kinds/software/SoftwareSearch.h"

#include "kinds/software/SoftwareRecord.h"
#include "search/Criteria.h"

namespace zov::search {
namespace {

namespace sw = software;

// A price box read as a rounded whole number and compared exactly.
struct WholeNumberCriterion
{
    // Turns the criteria of the software search window into one test that can be run on each
    // stored record. The box texts and prices are converted once, when SoftwareQuery is built, and
    // softwarePredicate() wraps that object as the predicate. Its call operator accepts a record
    // only if all nine comparisons hold.
    WholeNumberCriterion(std::string_view box, const Field& field)
        : field(field), applies(!box.empty()), value(leadingWholeNumber(box))
    {}

    // An empty box accepts every record, and a box holding 20 accepts a stored 20 only. The value
    // is tested before it is dereferenced because an amount beyond 16 bits has none.
    bool holds(ConstBytes record) const { return !applies || (value && *value == getInteger(record, field)); }

    Field field;
    bool applies;
    std::optional<std::int16_t> value; // none: beyond 16 bits, so equal to nothing stored
};

class SoftwareQuery
{
public:
    explicit SoftwareQuery(const SoftwareCriteria& c)
        : diskLabel(c.diskLabel, sw::DiskLabel, c.encoding), publisher(c.publisher, sw::Publisher, c.encoding),
          purchase(c.purchasePrice, sw::PurchasePrice), current(c.currentPrice, sw::CurrentPrice),
          notes(c.notes, sw::Notes, c.encoding), mediaType{sw::MediaType, c.mediaType},
          commercial(c.commercial ? 1 : 0), cdRequired(c.cdRequired ? 1 : 0), shareware(c.shareware ? 1 : 0)
    {}

    bool operator()(ConstBytes r) const
    {
        // The ticks take part in both states: with Commercial unticked, a record that stores 1
        // there is rejected.
        return diskLabel.holds(r) && publisher.holds(r) && purchase.holds(r) && current.holds(r) && notes.holds(r) &&
               mediaType.holds(r) && getInteger(r, sw::Commercial) == commercial &&
               getInteger(r, sw::CDRequired) == cdRequired && getInteger(r, sw::Shareware) == shareware;
    }

private:
    TextCriterion diskLabel;
    TextCriterion publisher;
    WholeNumberCriterion purchase;
    WholeNumberCriterion current;
    TextCriterion notes;
    ListCriterion mediaType;
    std::int16_t commercial;
    std::int16_t cdRequired;
    std::int16_t shareware;
};

} // namespace

ItemPredicate softwarePredicate(const SoftwareCriteria& criteria)
{
    return ItemPredicate(SoftwareQuery(criteria));
}

} // namespace zov::search
