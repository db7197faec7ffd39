// Compiled only so that the test programs with widgets have one precompiled header to share
// (tests/CMakeLists.txt): the widget headers most of them include.
