#include "convert/radio_software.h"

int16_t rd_sw_version = 0;
