// The files the benchmarks read: the real games (the big collection when the build names one),
// and a synthetic file of over 100 MB.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> CorpusFiles();
// Built once per run from the real games, repeated; removed when the run ends.
const std::string& SyntheticFile();
// The real games joined into one file, each file once.
const std::string& JoinedCorpusFile();
// The joined real games repeated to 1.6 million games (of the big collection), about 1 GB.
const std::string& RepeatedCorpusFile();
long long FileSize(const std::string& path);
