// Fontconfig keeps its pattern caches for the life of the process (Pango's font map holds them);
// they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
