#pragma once
// The settings text files' helpers under the name some callers include.
#include "platform/ui/arquivotexto.h"
