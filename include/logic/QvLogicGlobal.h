#pragma once
// Export macro of the logic library (generated at build time).
#include "qvlogic_export.h"
