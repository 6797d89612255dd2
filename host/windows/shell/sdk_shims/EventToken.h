// WebView2.h includes "EventToken.h"; Debian's mingw-w64 names it eventtoken.h.
#include <eventtoken.h>
