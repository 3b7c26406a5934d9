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

// A tmux server of the test's own, on a socket in a fresh folder: the test's child, so that it
// ends with the test, and its panes with it, however the test ends.
class Tmux {
 public:
  static bool available() { return std::filesystem::exists(program); }

  Tmux() : server_(program, server_options(folder_.path())) {
    // Until the server listens, a command would start a server of its own.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!std::filesystem::exists(socket(folder_.path())) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // Runs a tmux command and gives what it printed.
  std::string run(std::vector<std::string> arguments) {
    support::Options options = support::in_folder(folder_.path());
    options.arguments = {"-S", socket(folder_.path()).string(), "-f", "/dev/null"};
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

  static std::filesystem::path socket(const std::filesystem::path& folder) {
    return folder / "socket";
  }

  // The server in the foreground (-D), not a daemon, so that it stays the test's child.
  static support::Options server_options(const std::filesystem::path& folder) {
    support::Options options = support::in_folder(folder);
    options.arguments = {"-D", "-S", socket(folder).string(), "-f", "/dev/null"};
    options.environment = {"TERM=xterm"};
    return options;
  }

  support::TemporaryFolder folder_;
  support::Running server_;  // after the folder, so that it ends before its socket goes
};

TEST(Terminal, ErasedStatusLeavesNoRowOnScreenOrHistory) {
  if (!Tmux::available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  // The status on the pane's top row, on a row between and on its bottom row, in a pane of 80
  // columns that stays so or is narrowed to 20 under it. Narrowed, tmux spreads the status
  // line over three rows and, since it keeps the pane's rows below, moves as many rows from
  // the top into its history: the status's own first two when it stood on the top row, where
  // no program can reach them. What is on the screen is erased in every case, and the history
  // keeps nothing wherever the status's rows stayed on the screen.
  struct Case {
    const char* name;
    int lines_before;  // of the 12 rows, before the status
    int columns;       // the pane's width once the status shows
    bool history_clean;
  };
  for (const Case& c : {Case{"top row", 0, 80, true}, Case{"top row, narrowed", 0, 20, false},
                        Case{"row 5, narrowed", 5, 20, true}, Case{"bottom row", 11, 80, true},
                        Case{"bottom row, narrowed", 11, 20, true}}) {
    SCOPED_TRACE(c.name);
    Tmux tmux;
    // Standard input does not echo, so that the line that ends the wait leaves no mark.
    tmux.run({"new-session", "-d", "-x", "80", "-y", "12",
              std::string("stty -echo; ") + CONSOLE_PROBE + " status " +
                  std::to_string(c.lines_before) + "; sleep 600"});
    ASSERT_NE(tmux.pane_once_it_shows("0.118").find("probe: a status line"), std::string::npos);
    if (c.columns != 80) {
      tmux.run({"resize-window", "-x", std::to_string(c.columns), "-y", "12"});
    }
    tmux.run({"send-keys", "Enter"});
    const std::string whole = tmux.pane_once_it_shows("done");
    const std::string screen = tmux.run({"capture-pane", "-p"});
    std::string earlier;
    for (int line = 0; line < c.lines_before; ++line) {
      earlier += "earlier line\n";
    }
    EXPECT_NE(whole.find(earlier + "done"), std::string::npos) << whole;
    for (const char* piece : {"probe", "status", "many", "columns", "0.118", "78901"}) {
      EXPECT_EQ(screen.find(piece), std::string::npos) << piece << " is left in:\n" << screen;
      if (c.history_clean) {
        EXPECT_EQ(whole.find(piece), std::string::npos) << piece << " is left in:\n" << whole;
      }
    }
  }
}

}  // namespace
