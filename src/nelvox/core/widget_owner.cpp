#include "nelvox/core/widget_owner.h"

#include "nelvox/core/engine_services.h"

namespace nelvox {

Variant WidgetOwner::GetDisplayGlobal(std::string_view name) const
{
    return libmgr().GetGlobal(name);
}

} // namespace nelvox
