// The status line on a real terminal emulator, tmux, which rewraps its lines when it narrows:
// what is left on its screen once the status is erased.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/process.h"
#include "support/temporary_folder.h"

namespace {

// A tmux server of the test's own, on a socket in a fresh folder.
class Tmux {
 public:
  static bool available() { return std::filesystem::exists(program); }

  ~Tmux() { (void)run({"kill-server"}); }

  // Runs a tmux command and gives what it printed.
  std::string run(std::vector<std::string> arguments) {
    support::Options options = support::in_folder(folder_.path());
    options.arguments = {"-S", (folder_.path() / "socket").string(), "-f", "/dev/null"};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    options.environment = {"TERM=xterm"};
    return support::run(program, options).out;
  }

  // The whole pane, its history included, once `text` shows in it; fails after a minute.
  std::string pane_once_it_shows(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (;;) {
      std::string pane = run({"capture-pane", "-p", "-S", "-", "-E", "-"});
      if (pane.find(text) != std::string::npos || std::chrono::steady_clock::now() > deadline) {
        return pane;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

 private:
  static constexpr const char* program = "/usr/bin/tmux";
  support::TemporaryFolder folder_;
};

TEST(Terminal, ANarrowedTerminalKeepsNoRowOfAnErasedStatus) {
  if (!Tmux::available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  Tmux tmux;
  // Standard input does not echo, so that the line that ends the wait leaves no mark.
  tmux.run({"new-session", "-d", "-x", "80", "-y", "12",
            std::string("stty -echo; ") + CONSOLE_PROBE + " status; sleep 600"});
  ASSERT_NE(tmux.pane_once_it_shows("0.118").find("probe: a status line"), std::string::npos);
  // From 80 columns to 20: tmux spreads the status line over three rows.
  tmux.run({"resize-window", "-x", "20", "-y", "12"});
  tmux.run({"send-keys", "Enter"});
  const std::string pane = tmux.pane_once_it_shows("done");
  EXPECT_NE(pane.find("earlier line\nearlier line\nearlier line\nearlier line\nearlier line\ndone"),
            std::string::npos)
      << pane;
  for (const char* piece : {"probe", "status", "many", "columns", "0.118", "78901"}) {
    EXPECT_EQ(pane.find(piece), std::string::npos) << piece << " is left in:\n" << pane;
  }
}

}  // namespace
