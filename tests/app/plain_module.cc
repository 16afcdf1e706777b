// A shared module that is no page renderer of morva: it has no entry point.
extern "C" int NotAPageRenderer();
extern "C" int NotAPageRenderer() { return 0; }
