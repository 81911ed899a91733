/*
 * Defines the one edge-band style map, empty when the program starts.
 */
#include "MaterialColours.h"

TMaterialColours MaterialColours;
