// Descriptors 0, 1 and 2 are the standard input, output and error. A
// program started with one of them closed (`2>&-`) would hand that number
// to the first file it opens (the X connection, a font), and its next line
// on stderr would go there. As daemons and the coreutils do, each one that
// is closed is opened on /dev/null before anything else opens a file.
#pragma once

namespace embrel {

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null (0 for
// reading, 1 and 2 for writing); open ones are left as they are. False
// when one could not be opened.
bool OpenClosedStandardDescriptors();

}  // namespace embrel
