#include "player/desktop_start.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace nelvox::test {
namespace {

using player::startedFromDesktop;

/// While it lives, the descriptor reads or writes that file instead.
class Redirected {
public:
    Redirected(int descriptor, int file) : descriptor_(descriptor), saved_(dup(descriptor))
    {
        dup2(file, descriptor);
    }
    Redirected(const Redirected&) = delete;
    Redirected& operator=(const Redirected&) = delete;
    ~Redirected()
    {
        dup2(saved_, descriptor_);
        close(saved_);
    }

private:
    int descriptor_;
    int saved_;
};

/// While it lives, the variable has that value, or none.
class Variable {
public:
    Variable(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            saved_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;
    ~Variable()
    {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

/// As a launcher leaves it, unless a test changes one of these: standard input and standard error lead to
/// no terminal, and the session names no desktop.
class Start : public testing::Test {
protected:
    Start()
    {
        const int controller = posix_openpt(O_RDWR | O_NOCTTY);
        if (controller < 0 || grantpt(controller) != 0 || unlockpt(controller) != 0)
            throw std::runtime_error("no terminal to be had");
        controller_ = controller;
        terminal_ = open(ptsname(controller), O_RDWR | O_NOCTTY);
        nowhere_ = open("/dev/null", O_RDWR);
        input_.emplace(STDIN_FILENO, nowhere_);
        error_.emplace(STDERR_FILENO, nowhere_);
    }

    ~Start() override
    {
        error_.reset();
        input_.reset();
        for (const int descriptor : {nowhere_, terminal_, controller_})
            close(descriptor);
    }

    void inputFromTerminal() { input_.emplace(STDIN_FILENO, terminal_); }
    void errorToTerminal() { error_.emplace(STDERR_FILENO, terminal_); }

    Variable currentDesktop{"XDG_CURRENT_DESKTOP", nullptr};
    Variable session{"DESKTOP_SESSION", nullptr};

private:
    int controller_ = -1;
    int terminal_ = -1;
    int nowhere_ = -1;
    std::optional<Redirected> input_;
    std::optional<Redirected> error_;
};

TEST_F(Start, IsFromADesktopWhereTheSessionNamesOneAndNoTerminalIsThere)
{
    EXPECT_FALSE(startedFromDesktop());
    {
        const Variable desktop("XDG_CURRENT_DESKTOP", "GNOME");
        EXPECT_TRUE(startedFromDesktop());
    }
    const Variable desktop("DESKTOP_SESSION", "xfce");
    EXPECT_TRUE(startedFromDesktop());
}

TEST_F(Start, IsNotFromADesktopThatTheSessionLeavesEmpty)
{
    const Variable desktop("XDG_CURRENT_DESKTOP", "");
    const Variable other("DESKTOP_SESSION", "");
    EXPECT_FALSE(startedFromDesktop());
}

TEST_F(Start, IsNotFromADesktopWhenStandardInputIsATerminal)
{
    const Variable desktop("XDG_CURRENT_DESKTOP", "GNOME");
    inputFromTerminal();
    EXPECT_FALSE(startedFromDesktop());
}

TEST_F(Start, IsNotFromADesktopWhenStandardErrorIsATerminal)
{
    const Variable desktop("XDG_CURRENT_DESKTOP", "GNOME");
    errorToTerminal();
    EXPECT_FALSE(startedFromDesktop());
}

} // namespace
} // namespace nelvox::test
