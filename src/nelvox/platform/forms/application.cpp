#include "nelvox/platform/forms/application.h"

#include "nelvox/platform/forms/qt/guarded.h"

#include <QApplication>
#include <QScreen>
#include <QThread>

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace nelvox {

namespace {

// The toolkit aborts when no platform plug-in starts. This one always does, and so marks the failure.
constexpr auto lastResort = "minimal";

std::optional<int> exitCodeAskedFor;

std::string platformsToTry()
{
    // X comes first because Wayland does not let a program place its windows.
    std::string wanted = qgetenv("QT_QPA_PLATFORM").toStdString();
    if (wanted.empty())
        wanted = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "xcb;wayland";
    return wanted + ';' + lastResort;
}

/// Keeps the toolkit from describing each plug-in that it could not start.
class Silence {
public:
    Silence() = default;
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;
    ~Silence() { qInstallMessageHandler(previous_); }

private:
    QtMessageHandler previous_ =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
};

} // namespace

struct Application::Toolkit {
    explicit Toolkit(std::string_view programName) : name(programName) {}

    std::string name;
    std::string option = "-platform";
    std::string platforms = platformsToTry();
    std::array<char*, 4> arguments{name.data(), option.data(), platforms.data(), nullptr};
    int argumentCount = 3;
    QApplication application{argumentCount, arguments.data()};
};

Application::Application(std::string_view name)
{
    // Titles are pixel art, which only a whole factor leaves sharp.
    QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    // Nothing here follows the desktop's theme, and loading one is slow.
    QApplication::setDesktopSettingsAware(false);
    {
        const Silence silence;
        toolkit_ = std::make_unique<Toolkit>(name);
    }
    if (QApplication::platformName() == lastResort)
        throw Error(ErrorCode::CannotCreateObject, "no display is available");
    QApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int Application::run()
{
    const int code = exitCodeAskedFor ? 0 : QApplication::exec();
    return std::exchange(exitCodeAskedFor, std::nullopt).value_or(code);
}

void Application::quit(int exitCode)
{
    exitCodeAskedFor = exitCode;
    if (QThread::currentThread()->loopLevel() > 0)
        QApplication::exit(exitCode);
}

bool Application::showsWindows()
{
    const QString platform = QApplication::platformName();
    return platform != "offscreen" && platform != lastResort;
}

void DoEvents()
{
    QApplication::processEvents();
}

void callLater(std::function<void()> task)
{
    QMetaObject::invokeMethod(
        qApp, [task = std::move(task)] { guarded(task); }, Qt::QueuedConnection);
}

Size screenSize()
{
    const QScreen* screen = QApplication::primaryScreen();
    return screen ? Size{screen->size().width(), screen->size().height()} : Size{};
}

} // namespace nelvox
