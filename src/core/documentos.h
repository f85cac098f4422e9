#pragma once
// The document checks and the accent removal live with the core's rules
// (Qt Core only), so that rules libraries use them too.
#include "core/regras/documentos.h"
