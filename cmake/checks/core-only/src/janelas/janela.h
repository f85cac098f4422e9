#pragma once
// A window's header: the rules below it may be included.
#include "regras/regra.h"
