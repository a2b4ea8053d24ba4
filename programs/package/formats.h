// How each format lays the package out: its files, by path, from the settings and the content.
#pragma once

#include <vector>

#include "content.h"
#include "settings.h"
