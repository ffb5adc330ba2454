#ifndef TESTS_PROJ_LINUX_VELMORAPROCESS_H
#define TESTS_PROJ_LINUX_VELMORAPROCESS_H

#include "tests/support/TempDir.h"

#include <string>
#include <vector>

namespace velmoratest {

struct RunResult {
    int status = -1;
    std::string output;  // standard output and error, interleaved
    long long peakResidentBytes = -1;  // the process's resident set at its largest
};

// Runs the velmora executable with the arguments and this process's
// environment, its output into a file of dir. Without VELMORA_BASE_URL set,
// the game's servers are a port that refuses. XDG_DATA_HOME and
// XDG_CACHE_HOME are dir's "xdg-data" and "xdg-cache".
RunResult runVelmora(const gxtest::TempDir& dir, std::vector<std::string> arguments);

// Writes the touch script into dir's "walk.txt"; its path.
std::string script(const gxtest::TempDir& dir, const std::string& text);

// The whole file, empty when it cannot be read.
std::string fileText(const std::string& path);

// Route lines for a launch where nothing waits for the player: a server
// list without a notice page, a version reply with no update due.
extern const char kQuietLaunchRoutes[];

// Touch-script steps of a quiet launch from the first frame to the area
// login's reply. The splash lasts 60 frames, the list is then in flight;
// the login screen checks the version the frame after the list arrives and
// the platform signs in the turn after the version reply, so one tap on
// "BtnLogin" (design point (384, 432)) sends the area login.
std::string loginSteps();
// A routes file for the sample world's server that leaves the notice page
// out of the server list: its dialog is larger than the walks' small windows.
std::string sampleWorldWithoutNotice(const gxtest::TempDir& dir);

// A touch-script step capturing the window into dir's NAME.png.
std::string capture(const gxtest::TempDir& dir, const char* name);
// `count` stretches of 60 frames, each ending once the game is idle.
std::string idleStretches(int count);
// The home screen's background.
extern const unsigned char kHome[3];

// The pixel at (x, y) from the top left of a PNG capture; false when the
// file does not read or the point is outside it.
bool pixelAt(const std::string& file, int x, int y, unsigned char rgb[3]);

// Checks that the PNG capture shows the sample bundle's splash picture in a
// 480 x 640 window, dimmed with the busy overlay's mark at its centre when
// the overlay is up.
void expectSplashPicture(const std::string& capture, const std::string& when, bool underBusyOverlay = false);

}  // namespace velmoratest

#endif
