// The pool: each thread takes the next run in the order of the plot files
// and converts it with its messages held back and its finished outputs
// parked (run_files.h); the calling thread puts each run's outputs under
// their names and prints its messages, in order, as the runs finish, and
// the progress line between them. The threads run at most a fixed number
// of runs ahead of it.
//
// The cores are shared by a budget: a run holds one while it converts, and
// a plot file large enough to be cut into pieces takes more for its own
// threads, up to the number a lone file would use; the others then start
// no new file until it gives them back, so a big file among small ones
// still gets its threads and the machine is never asked for much more than
// it has.
#include "app/batch_conversion.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/batch_messages.h"
#include "app/batch_render.h"
#include "app/recorded_messages.h"
#include "app/run_files.h"
#include "app/untrapped_error.h"
#include "convert/chunked_conversion.h"
#include "convert/convert_plot_file.h"
#include "plane/png_file.h"
#include "platform/preview_screen.h"
#include "posix/allowed_cores.h"
#include "posix/open_files_allowed.h"
#include "posix/posix_output_file.h"
#include "preview/layered_plane_drawing.h"
#include "preview/set_up_preview.h"

namespace morva {
namespace {

// The most threads one plot file's pieces get, as a lone file gets them.
constexpr int kMostPieceThreads = 8;
// Files a run holds open at once, and files held besides the runs'.
constexpr int kFilesPerRun = 4;
constexpr int kFilesBesideRuns = 16;

// What an interrupt now would leave unwritten.
void WhileWriting(InterruptNotice* interrupts, std::string_view what, const FileName& name) {
  if (interrupts != nullptr) interrupts->WhileWriting(what, name);
}

// Converts one run, drawing into a preview picture when one is asked for.
// `refused` is set as soon as it is known, so that it is there when an
// error stops the run (the GRA file keeps what was written).
ConversionResult Convert(const CommandLineOptions& options, const Preview* preview,
                         FileSystem& files, ProgramState& state, InterruptNotice* interrupts,
                         const ChunkOptions& chunks, std::optional<RefusedGraLine>& refused) {
  WhileWriting(interrupts, "GRA file", state.OutputFile);
  try {
    if (preview == nullptr) return ConvertPlotFileInChunks(state, files, chunks);
    // The picture is only written, never shown: a plane alone takes it.
    // Pieces translated side by side draw into layers laid over it in order.
    PlaneScreen screen;
    SetUpPreview(screen);
    LayeredPlaneDrawing drawing(screen);
    const ConversionResult result = ConvertPlotFileInChunks(state, files, chunks, drawing);
    refused = result.refused;
    WhileWriting(interrupts, "preview picture", preview->name);
    WritePreviewPng(screen.Plane(), options.preview_scale, files, preview->name, preview->mode);
    return result;
  } catch (const ConversionError& error) {
    refused = error.refused;
    throw;
  }
}

// What a refused line too long to show whole leaves out.
std::string MoreBytes(int64_t left_out) {
  return left_out > 0 ? " and " + std::to_string(left_out) + " bytes more" : "";
}

// The file holds what the records gave; the user learns where Ngraph will
// stop reading it.
void WarnOfRefusedLine(MessageSink& messages, const ProgramState& state,
                       const std::optional<RefusedGraLine>& refused) {
  if (!refused) return;
  Say(messages, "warning: line " + std::to_string(refused->plot_line) + " of " +
                    Quoted(state.InputFile) + " gives the GRA line " + QuotedText(refused->text) +
                    MoreBytes(refused->left_out) + ", at which Ngraph stops reading " +
                    Quoted(state.OutputFile) + ": the drawing after it is missing in Ngraph");
}

// The cores the runs share (see above).
class CoreBudget {
 public:
  explicit CoreBudget(int cores) : cores_(cores), free_(cores) {}
  // One core for a run, once one is free.
  void TakeOne() {
    std::unique_lock<std::mutex> lock(mutex_);
    free_changed_.wait(lock, [this] { return free_ > 0; });
    --free_;
  }
  // More cores for a file's pieces, taken at once (the runs that hold the
  // others end soon, and no new one starts meanwhile); at least one
  // thread, as a file of pieces always has one.
  int TakeForPieces() {
    std::lock_guard<std::mutex> lock(mutex_);
    const int wanted = std::clamp(cores_ - 1, 1, kMostPieceThreads);
    const int taken = std::clamp(cores_ - 1 - for_pieces_, 0, wanted);
    for_pieces_ += taken;
    free_ -= taken;
    return std::max(taken, 1);
  }
  void Give(int cores, int for_pieces) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      free_ += cores + for_pieces;
      for_pieces_ -= for_pieces;
    }
    free_changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable free_changed_;
  const int cores_;
  int free_;
  int for_pieces_ = 0;
};

// The most runs begun and not yet put on disk: each holds up to two
// outputs (its GRA file parked while its picture is written), all of which
// an interrupt must know of.
constexpr size_t kRunsAhead = kOutputSlots / 2 - 8;
static_assert(kRunsAhead >= static_cast<size_t>(kMaxJobs));

// What a run leaves for the calling thread.
struct RunOutcome {
  RecordedMessages messages;
  std::vector<ParkedOutput> parked;
  bool finished = false;
  bool failed = false;
  std::exception_ptr unexpected;  // an error that is no numbered one
};

struct Pool {
  Pool(const CommandLineOptions& given_options, BatchRuns& given_batch, FileSystem& given_files,
       InterruptNotice* given_interrupts, int given_jobs)
      : options(given_options),
        batch(given_batch),
        files(given_files),
        interrupts(given_interrupts),
        jobs(given_jobs),
        budget(std::max(given_jobs, AllowedCores())),
        outcomes(given_batch.runs.size()) {}

  // The file system's calls one at a time, unless it is made for threads.
  std::mutex* FilesMutex() { return files.SafeForThreads() ? nullptr : &files_mutex; }

  const CommandLineOptions& options;
  BatchRuns& batch;
  FileSystem& files;
  InterruptNotice* interrupts;
  int jobs;
  CoreBudget budget;
  std::vector<RunOutcome> outcomes;
  std::mutex files_mutex;
  std::atomic<bool> stopped{false};
  std::atomic<uint64_t> bytes_read{0};
  // Under `mutex`: the next run to begin, the runs put on disk, the run the
  // calling thread waits for and the threads waiting to begin one; each is
  // woken only when what it waits for has come.
  std::mutex mutex;
  std::condition_variable run_finished;
  std::condition_variable may_begin;
  size_t next = 0;
  size_t committed = 0;
  size_t awaited = static_cast<size_t>(-1);
  int waiting_to_begin = 0;
};

// The warning and the summary line of a run that ended whole.
void ReportConverted(const CommandLineOptions& options, const ProgramState& state,
                     const ConversionResult& result, MessageSink& messages) {
  WarnOfRefusedLine(messages, state, result.refused);
  WarnOfHiddenCharacter(messages, state, result.hidden);
  if (!options.quiet) {
    messages.PrintUtf8Line(VisibleUtf8(state.InputFile.Host()) + " -> " +
                           VisibleUtf8(state.OutputFile.Host()) + ": " +
                           std::to_string(result.lines_read) + " records");
  }
}

void ConvertOne(Pool& pool, size_t index) {
  const BatchRun& run = pool.batch.runs[index];
  RunOutcome& outcome = pool.outcomes[index];
  int for_pieces = 0;
  // One file at a time converts as a lone run does.
  ChunkOptions chunks;
  chunks.allowed_cores = AllowedCores();
  if (pool.jobs > 1) {
    pool.budget.TakeOne();
    if (run.plot_file_bytes > chunks.chunk_bytes) {
      chunks.workers = pool.budget.TakeForPieces();
      for_pieces = chunks.workers;
    }
  }
  RunFileSystem files(pool.files, pool.FilesMutex(), pool.stopped, pool.bytes_read, outcome.parked);
  ProgramState state = RunState(pool.batch.settings, run);
  bool failed = false;
  std::optional<RefusedGraLine> refused;
  try {
    const Preview* preview = pool.batch.previews.empty() ? nullptr : &pool.batch.previews[index];
    const ConversionResult result =
        Convert(pool.options, preview, files, state, pool.interrupts, chunks, refused);
    ReportConverted(pool.options, state, result, outcome.messages);
  } catch (const MorvaError& error) {
    failed = true;
    ReportUntrappedError(outcome.messages, error);
    // The partial file is kept: where Ngraph stops in it is said as after
    // a whole run.
    WarnOfRefusedLine(outcome.messages, state, refused);
  } catch (...) {
    failed = true;
    outcome.unexpected = std::current_exception();
  }
  WhileWriting(pool.interrupts, "", FileName());
  if (pool.jobs > 1) pool.budget.Give(1, for_pieces);
  bool awaited;
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    outcome.failed = failed;
    outcome.finished = true;
    awaited = pool.awaited == index;
  }
  if (awaited) pool.run_finished.notify_one();
}

void Work(Pool& pool) {
  for (;;) {
    size_t index;
    {
      std::unique_lock<std::mutex> lock(pool.mutex);
      ++pool.waiting_to_begin;
      pool.may_begin.wait(lock, [&pool] {
        return pool.stopped.load() || pool.next >= pool.outcomes.size() ||
               pool.next < pool.committed + kRunsAhead;
      });
      --pool.waiting_to_begin;
      if (pool.stopped.load() || pool.next >= pool.outcomes.size()) return;
      index = pool.next++;
    }
    ConvertOne(pool, index);
  }
}

// Threads that leave the end signals to the calling thread, so an
// interrupt's notices are written while the workers only wait or convert.
// One run at a time without a progress line to keep up is converted on the
// calling thread, as it always was: a thread would only add its start to a
// run of one small file.
std::vector<std::thread> StartWorkers(Pool& pool, bool showing_progress) {
  if (pool.jobs <= 1 && !showing_progress) return {};
  const EndSignalsHeld held;
  std::vector<std::thread> threads;
  for (int i = 0; i < pool.jobs; ++i) {
    try {
      threads.emplace_back([&pool] { Work(pool); });
    } catch (const std::system_error&) {
      break;  // fewer threads; with none, the calling thread converts each run
    }
  }
  return threads;
}

// Waits for run `index` to finish, showing the progress meanwhile.
void WaitForRun(Pool& pool, size_t index, BatchProgress* progress) {
  std::unique_lock<std::mutex> lock(pool.mutex);
  pool.awaited = index;
  while (!pool.run_finished.wait_for(lock, std::chrono::milliseconds(100),
                                     [&] { return pool.outcomes[index].finished; })) {
    if (progress != nullptr) progress->Tick(pool.committed, pool.bytes_read.load());
  }
  pool.awaited = static_cast<size_t>(-1);
}

// Puts the outputs of a run under their names; a failure there is the
// run's error, as it would be one run after another.
void CommitRun(Pool& pool, RunOutcome& outcome) {
  try {
    CommitParkedOutputs(outcome.parked, pool.FilesMutex());
  } catch (const MorvaError& error) {
    outcome.messages = RecordedMessages();
    ReportUntrappedError(outcome.messages, error);
    outcome.failed = true;
  }
}

}  // namespace

int BatchJobs(const CommandLineOptions& options, size_t runs) {
  int jobs = options.jobs > 0 ? options.jobs : std::min(AllowedCores(), kMaxJobs);
  // A run holds a few files open at once (its plot file, GRA file and
  // picture); a quarter of the process's files are left to the GRA files
  // of runs ahead that wait for their names, and a few to the rest.
  jobs =
      std::min(jobs, std::max(1, (OpenFilesAllowed() / 4 * 3 - kFilesBesideRuns) / kFilesPerRun));
  return static_cast<int>(std::max<size_t>(1, std::min<size_t>(static_cast<size_t>(jobs), runs)));
}

ExitStatus ConvertBatchRuns(const CommandLineOptions& options, BatchRuns& batch, FileSystem& files,
                            MessageSink& messages, InterruptNotice* interrupts,
                            BatchProgress* progress) {
  const int jobs = BatchJobs(options, batch.runs.size());
  Pool pool(options, batch, files, interrupts, jobs);
  std::vector<std::thread> threads = StartWorkers(pool, progress != nullptr);
  const std::vector<BatchRun>& runs = batch.runs;
  ExitStatus status = ExitStatus::kSuccess;
  std::exception_ptr unexpected;
  for (size_t i = 0; i < runs.size(); ++i) {
    if (threads.empty()) {
      ConvertOne(pool, i);  // no thread could be started: each run here in turn
    } else {
      WaitForRun(pool, i, progress);
    }
    RunOutcome& outcome = pool.outcomes[i];
    if (!outcome.unexpected) CommitRun(pool, outcome);
    // The page is drawn from the GRA file on its disk, once it is there.
    if (!outcome.failed && !outcome.unexpected && !batch.renders.empty()) {
      const FilesLock lock(pool.FilesMutex());
      outcome.failed = !RenderRunPage(*batch.renderer, runs[i], batch.renders[i], options, files,
                                      outcome.messages, interrupts);
    }
    if (progress != nullptr) progress->Erase();
    outcome.messages.PrintOn(messages);
    if (!outcome.failed) {
      bool waiting;
      {
        std::lock_guard<std::mutex> lock(pool.mutex);
        pool.committed = i + 1;
        waiting = pool.waiting_to_begin > 0;
      }
      if (waiting) pool.may_begin.notify_one();
      if (progress != nullptr && i + 1 < runs.size()) {
        progress->Tick(i + 1, pool.bytes_read.load());
      }
      continue;
    }
    // The runs after it stop at their next write and leave nothing.
    {
      std::lock_guard<std::mutex> lock(pool.mutex);
      pool.stopped.store(true);
    }
    pool.may_begin.notify_all();
    unexpected = outcome.unexpected;
    if (!unexpected && i + 1 < runs.size()) {
      std::string rest;
      for (size_t j = i + 1; j < runs.size(); ++j) {
        rest += " " + VisibleUtf8(runs[j].input_file.Host());
      }
      Say(messages, "not converted:" + rest);
    }
    status = ExitStatus::kFailure;
    break;
  }
  for (std::thread& thread : threads) thread.join();
  // What the stopped runs parked is dropped, one call at a time.
  for (RunOutcome& outcome : pool.outcomes) {
    const FilesLock lock(pool.FilesMutex());
    outcome.parked.clear();
  }
  if (progress != nullptr) progress->Erase();
  if (unexpected) std::rethrow_exception(unexpected);
  return status;
}

}  // namespace morva
