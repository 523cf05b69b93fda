#pragma once

#include "nelvox/core/widget_owner.h"
#include "nelvox/platform/system/xml.h"

namespace nelvox {

/// Adds a link "Obj_<n>" to the screen for each objective of the current chapter that the filter shows, in
/// one column or two, modelled on an `objectivepoints` element. Raises an error for a position that the
/// element lacks, and for a chapter without a list of objectives.
void LoadObjectivePoints(WidgetOwner& screen, const XmlElement& node);

} // namespace nelvox
