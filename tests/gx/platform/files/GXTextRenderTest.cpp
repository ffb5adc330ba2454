#include "tests/gx/platform/files/FilesTestSupport.h"
