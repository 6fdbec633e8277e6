/* The stand-in's load-time DLL, in the place of the Qt libraries beside ladomer.exe. */
#include <wchar.h>

__declspec(dllexport) const wchar_t* stand_in_caption(void) {
    return L"Ladomer";
}
