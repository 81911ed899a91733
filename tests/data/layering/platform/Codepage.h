#pragma once
// The platform layer reaching into the model by folder.
#include "model/Plan.h"
