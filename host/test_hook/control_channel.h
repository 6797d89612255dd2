#pragma once
// Test builds only: a control channel through which the booth's end-to-end
// test driver (tests/e2e/lib/booth.mjs) runs script in the page, takes
// snapshots and hears about loads and downloads. It speaks JSON lines over a
// file descriptor the driver passes down (--test-control-fd=N); nothing listens
// on a port. The shipped program does not contain this file.
//
// Requests:  {"id":1,"op":"evaluate","source":"<expression>"}   -> {"id":1,"ok":true,"value":...}
//            {"id":2,"op":"snapshot","path":"/tmp/x.png"}       -> {"id":2,"ok":true}
//            {"id":3,"op":"state"}                              -> {"id":3,"ok":true,"value":{uri,xid,...}}
//            {"id":6,"op":"marks"}                              -> {"id":6,"ok":true,"value":{moments,requests}}
//                 the start moments and the first requests (start_marks.h)
//            {"id":4,"op":"plantAtNextPlacement","kind":"file","content":"..."}
//            {"id":5,"op":"plantAtNextPlacement","kind":"symlink","target":"/x"}
//                 the next finished download finds this at its first name
//                 just before it is placed                 -> {"id":4,"ok":true}
// Events:    {"event":"ready","xid":N,"pid":N}  {"event":"load","uri":"..."}
//            {"event":"download","ok":true,"path":"..."}  {"event":"download","ok":false,"error":"..."}
//            {"event":"planted","path":"...","ok":true}
//            {"event":"shown","what":"print"|"context-menu"|"script-dialog"|"file-chooser"}
//                 the host let the engine go on to show one of these
//            {"event":"page-ended","why":"crash"|"memory"|"unresponsive"|"replaced","reloaded":true}
//                 the page process is gone; reloaded false: the crash budget is spent
// The booth quits when the channel closes.

#include "shell/shell.h"

namespace tavix::test_hook {

// Returns an empty hook when the arguments carry no control descriptor.
shell::OpenHook control_hook_from_arguments(int argc, char** argv);

}  // namespace tavix::test_hook
