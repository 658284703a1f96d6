#pragma once

// An ST file of two cross-sections 1000 m apart, both banks named on each:
// two complete guide lines, rg and rd.
inline const char* const two_sections_st = "     1     0     0     3     0.000000 up\n"
                                           "0.0000       0.0000       10.0000      rg \n"
                                           "10.0000      0.0000       0.0000          \n"
                                           "20.0000      0.0000       10.0000      rd \n"
                                           "    999.9990     999.9990     999.9990\n"
                                           "     2     0     0     3  1000.000000 down\n"
                                           "0.0000       1000.0000    9.0000       rg \n"
                                           "12.5000      1000.0000    -1.0000         \n"
                                           "20.0000      1000.0000    9.0000       rd \n"
                                           "    999.9990     999.9990     999.9990\n";
