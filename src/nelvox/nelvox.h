#pragma once

// Everything that a host needs. Start with `OrvaneInterface`, and with `HostDisplayManager`, which a host
// implements.

#include "nelvox/core/host_services.h"
#include "nelvox/core/layout_values.h"
#include "nelvox/core/objective.h"
#include "nelvox/core/text_helpers.h"
#include "nelvox/core/trace.h"
#include "nelvox/engine/orvane_interface.h"
#include "nelvox/imaging/dib_section.h"
#include "nelvox/imaging/png.h"
#include "nelvox/platform/forms/application.h"
#include "nelvox/platform/forms/controls.h"
#include "nelvox/platform/forms/form.h"
#include "nelvox/platform/forms/message_box.h"
#include "nelvox/platform/forms/timer.h"
#include "nelvox/platform/graphics/display_scale.h"
#include "nelvox/platform/system/code_page.h"
#include "nelvox/platform/system/component.h"
#include "nelvox/platform/system/desktop.h"
#include "nelvox/platform/system/files.h"
#include "nelvox/platform/system/machine.h"
#include "nelvox/platform/system/profile_file.h"
#include "nelvox/platform/system/settings.h"
#include "nelvox/platform/system/xml.h"
#include "nelvox/screens/quiz.h"
#include "nelvox/teachbox/teach_box.h"
