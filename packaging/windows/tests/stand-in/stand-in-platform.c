/* The stand-in's run-time plugin, in the place of Qt's platform plugin. */
__declspec(dllexport) int stand_in_platform(void) {
    return 42;
}
