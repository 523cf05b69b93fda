#include <nelvox/platform/system/component.h>
#include <nelvox/platform/system/files.h>

#include <cstdlib>

int main()
{
    const bool knowsItsFolder = nelvox::fileExists(nelvox::componentFolder() + "\\libnelvoxv2.so");
    return knowsItsFolder ? EXIT_SUCCESS : EXIT_FAILURE;
}
