// The main subprogram and the procedures nested in it: each writes its own
// label to Standard_Output and calls the next one of a fixed chain.
#pragma once

// Writes "Zelvor_1: Zelvor_2: Zelvor_3_1: Zelvor_3: ", with no line end.
// A failed write leaves as Device_Error; what was written stays written.
void Zelvor_1();
