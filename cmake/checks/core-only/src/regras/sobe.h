#pragma once
// Reaches up into the windows by a header alone.
#include "janelas/janela.h"
