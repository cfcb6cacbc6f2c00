#include "skemora/testing/DocumentDoubles.h"
