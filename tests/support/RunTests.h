#pragma once
// The start the test programs and the screen-drawing programs share: the
// platform offscreen unless one is named, an offscreen QApplication, a private
// data root, the cryptography module loaded up front, then every test.

namespace testsupport {

int runAllTests(int argc, char** argv);

}  // namespace testsupport
