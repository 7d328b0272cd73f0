// The editor's rereads timed against a redraw: the program opens its editor
// on the picture (a headless screen, as the tests have it), and each key is
// pressed once the editor waits again after the last. F8 changes the dots'
// colour, which redraws the whole matrix and nothing else; F5 and F6 read
// the picture again at another darkness, F7 with the other resizing. Prints
// the processor time of the opening (Init and the first conversion) and the
// median of each key's, in ms, and the rereads' ratios to the redraw:
//   rereads ROUNDS PICTURE SWITCHES...
//   -> "open_ms redraw_ms darkness_ms resizing_ms darkness/redraw resizing/redraw"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/app.h"
#include "bench/bench_app.h"
#include "devices/devices.h"
#include "platform/headless_display.h"

namespace {

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// PC scan codes of the keys pressed.
constexpr std::uint8_t kF5 = 0x3F, kF6 = 0x40, kF7 = 0x41, kF8 = 0x42;

// Presses the keys one at a time, each when the editor waits with nothing
// left to handle, and takes the processor time from one press to the next
// wait; after the last, the window's close button.
class TTimedDisplay : public THeadlessDisplay {
 public:
  explicit TTimedDisplay(std::vector<std::uint8_t> keys) : keys_(std::move(keys)) {}

  void WaitEvents(int timeoutMs, InputSink& sink) override {
    if (PendingEvents() == 0) {
      const double now = CpuMs();
      if (next_ == 0) {
        OpenedAt = now;
      } else if (next_ <= keys_.size()) {
        Taken.push_back({keys_[next_ - 1], now - pressedAt_});
      }
      if (next_ < keys_.size()) {
        InjectKey(keys_[next_], false, 0);
      } else if (next_ == keys_.size()) {
        InjectClose();
      }
      ++next_;
      pressedAt_ = CpuMs();
    }
    THeadlessDisplay::WaitEvents(timeoutMs, sink);
  }

  struct TPress {
    std::uint8_t Key;
    double Ms;
  };
  std::vector<TPress> Taken;
  double OpenedAt = 0;

 private:
  std::vector<std::uint8_t> keys_;
  std::size_t next_ = 0;
  double pressedAt_ = 0;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s ROUNDS PICTURE SWITCHES...\n", argv[0]);
    return 2;
  }
  const int rounds = std::max(1, std::atoi(argv[1]));
  char folder[] = "/tmp/dudivizi-rereads.XXXXXX";
  if (!mkdtemp(folder)) return 1;
  const std::string out = std::string(folder) + "/out.gra";
  std::vector<std::string> params{argv[2], out, "-g", "-i"};
  params.insert(params.end(), argv + 3, argv + argc);

  // Interleaved, so that a busy moment of the machine hits every kind: a
  // redraw, a darker and a lighter reread, the resizing off and on again.
  std::vector<std::uint8_t> keys;
  for (int i = 0; i < rounds; ++i) keys.insert(keys.end(), {kF8, kF5, kF6, kF7, kF7});
  TTimedDisplay display(keys);
  TDevices devices(&display);
  StartDevices(devices, 80, 25);
  double started = 0;
  int code = 0;
  {
    const double before = CpuMs();
    auto app = PreparedApp(params, &code);
    if (!app) {
      std::fprintf(stderr, "Init ended with exit code %d\n", code);
      return 1;
    }
    started = before;
    app->Devices = &devices;
    code = ExitCodeOf([&] { app->EditMatrix(); }, -1);
  }
  StopDevices(devices);
  unlink(out.c_str());
  rmdir(folder);
  if (code != -1) {
    std::fprintf(stderr, "the editor ended with exit code %d\n", code);
    return 1;
  }
  std::vector<double> redraw, darkness, resizing;
  for (const auto& press : display.Taken) {
    if (press.Key == kF8) redraw.push_back(press.Ms);
    if (press.Key == kF5 || press.Key == kF6) darkness.push_back(press.Ms);
    if (press.Key == kF7) resizing.push_back(press.Ms);
  }
  const double r = Median(redraw), d = Median(darkness), z = Median(resizing);
  std::printf("%.2f %.2f %.2f %.2f %.2f %.2f\n", display.OpenedAt - started, r, d, z, d / r, z / r);
  return 0;
}
