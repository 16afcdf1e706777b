#include "app/batch_progress.h"

#include <chrono>
#include <cstdio>

namespace morva {
namespace {

constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(250);

std::string Megabytes(uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1e6);
  return text;
}

std::string TimeLeft(double seconds) {
  const long whole = static_cast<long>(seconds + 0.5);
  if (whole < 60) return std::to_string(whole) + " s";
  if (whole < 3600) return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
  return std::to_string(whole / 3600) + " h " + std::to_string(whole % 3600 / 60) + " min";
}

}  // namespace

std::string ProgressText(size_t files_done, size_t files, uint64_t bytes_done, uint64_t bytes,
                         Clock::TimePoint::duration taken) {
  const double seconds = std::chrono::duration<double>(taken).count();
  std::string text = "morva: " + std::to_string(files_done) + "/" + std::to_string(files) +
                     " files, " + Megabytes(bytes_done) + "/" + Megabytes(bytes) + " MB";
  if (seconds <= 0 || bytes_done == 0) return text;
  const double rate = static_cast<double>(bytes_done) / seconds;
  text += ", " + Megabytes(static_cast<uint64_t>(rate)) + " MB/s";
  const uint64_t left = bytes > bytes_done ? bytes - bytes_done : 0;
  return text + ", " + TimeLeft(static_cast<double>(left) / rate) + " left";
}

void BatchProgress::Tick(size_t files_done, uint64_t bytes_done) {
  const Clock::TimePoint now = clock_.Now();
  if (now - start_ < kQuietStart) return;
  if (ever_drawn_ && now - drawn_ < kRedrawEvery) return;
  line_.Show(ProgressText(files_done, files_, bytes_done, bytes_, now - start_));
  drawn_ = now;
  ever_drawn_ = true;
}

}  // namespace morva
