// Standard input, output and error are never outputs: a program started
// with one of them closed would otherwise open its first file as that
// descriptor, and its messages (or a signal's notice) would go into it.
#pragma once

namespace morva {

// Which of them were closed at the start.
struct ClosedStandardDescriptors {
  bool input = false;
  bool output = false;
  bool error = false;
};

// Opens /dev/null as each of descriptors 0, 1 and 2 that is closed, and says
// which were, so that what is printed on a closed one can still fail.
// Called first thing in main, before any file is opened.
ClosedStandardDescriptors OpenClosedStandardDescriptors();

}  // namespace morva
