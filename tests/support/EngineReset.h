#pragma once
// The one reset of engine state in tests. Every test already starts on a fresh engine; a test
// that runs several cases from a clean start each calls this between them.

namespace rr::test {

/// Takes the running engine down whole and builds a new one in its place (and clears the log).
void ResetEngine();

}  // namespace rr::test
