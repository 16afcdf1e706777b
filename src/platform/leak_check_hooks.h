// The leak checker's settings for a program that draws pages, built with
// AddressSanitizer: fontconfig keeps what it found of the fonts for the
// whole process, and its end leaves some of it beyond reach, which is not a
// leak of this program's. The checker looks for these functions in the
// program itself (never in a module it loads), so exactly one file of each
// program includes this header.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define MORVA_LEAK_CHECKED
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVA_LEAK_CHECKED
#endif
#endif
#ifdef MORVA_LEAK_CHECKED
// Quietly, as the messages on standard error are the program's.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
