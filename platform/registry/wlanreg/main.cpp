// wlanreg: reads and changes the registry store from the command line.
#include "commands.h"

#include <iostream>

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return wlanreg::tool::run(args, std::cout, std::cerr);
}
