#include "player/trace_viewer.h"

#include "nelvox/core/trace.h"
#include "nelvox/platform/system/code_page.h"

#include <ostream>

namespace nelvox::player {

TraceViewer::TraceViewer(std::ostream& output) : window_(std::make_shared<Form>("TraceViewer"))
{
    window_->setProperty(TraceViewerProperty, 1);
    window_->setWindowProcedure([&output](Form&, const WindowMessage& message) {
        if (message.uMsg == MessageId::CopyData)
            output << fromAnsi(message.data) + '\n';
        return 0;
    });
}

} // namespace nelvox::player
