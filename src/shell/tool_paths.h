#pragma once
// The tool-path layer lives in common so that the build can use it below the shell.
#include "common/tool_paths.h"
