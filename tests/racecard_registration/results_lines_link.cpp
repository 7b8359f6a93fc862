// The results delivery builders of the results tests, for the end-to-end
// run through the data button.
#include "../results/results_lines.cpp"
