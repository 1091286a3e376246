// Returns 0 and neither reads nor changes any state.
int qvTmpPlaceholder() { return 0; }
