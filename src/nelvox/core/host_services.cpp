#include "nelvox/core/host_services.h"

#include <iostream>

namespace nelvox {

void HostDisplayManager::tellAuthor(std::string_view note)
{
    std::cerr << note << '\n';
}

} // namespace nelvox
