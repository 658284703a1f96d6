#pragma once

class OutputQueue;
class Results;

// The Orva result files of `results`: its directory, its base name and the
// extension. Both are timed: an error is logged and ends the reading, what
// was read stays, and the set of times of that file is then absent.

// ".BIN": the reaches, then "Z" and "Q" of every cross-section at every
// saved time; sets "solver_version", "nb_reach", "nb_profile", "timestamps".
void read_bin(Results& results, OutputQueue* queue);
// ".GRA", on the reaches the BIN file made: the sediment layers of every
// point at every saved time; sets the "gra_" keys and "sediment_timestamps".
void read_gra(Results& results, OutputQueue* queue);
