/*
 * Passes the command line on and returns the chosen program's exit code.
 */
#include "TestBundle.h"

int main(int argc, char *argv[])
{
    return TestBundle::run(argc, argv);
}
