#include "app/Main.h"

int main(int argc, char** argv)
{
    return zov::Main(argc, argv);
}
