#pragma once
// Tests that need a process in which Qt has not been used yet (no
// application object, no Qt object on any thread) run in a child of their
// test program: the same program started with BRACKWELL_TEST_BEFORE_APP
// naming a routine, which its main runs before anything else; the routine's
// result is the child's exit status.

namespace testsupport {

using BeforeAppRoutine = int (*)(int argc, char **argv);

// Registers a routine under its name; for a namespace-scope initialiser.
bool RegisterBeforeApp(const char *name, BeforeAppRoutine routine);

// For main, first of all: the exit status of the routine the environment
// names, or -1 when it names none. Uses nothing of Qt itself.
int RunBeforeApp(int argc, char **argv);

// Runs the routine in a child of this program and gives its exit status,
// -1 when the child did not run to its end.
int RunChildBeforeApp(const char *name);

} // namespace testsupport
