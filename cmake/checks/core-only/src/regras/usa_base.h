#pragma once
// Down the levels, but into the folder that includes this one.
#include "janelas/regras/base.h"
