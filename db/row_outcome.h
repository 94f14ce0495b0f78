#pragma once
// How a write that depends on what a window shows ended. The journal and the hours rows
// are written under the version of the row the window read: a row that another
// workstation has written or deleted since is left alone, and the window tells the user.

namespace dbrows {

enum class Outcome {
  Done,
  Duplicate,  // the same position exists already
  Gone,       // the row has been deleted meanwhile
  Changed,    // the row has been written meanwhile (its version is not the one the window read)
};

}  // namespace dbrows
