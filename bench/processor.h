// The processor the figures were measured on, said with the table: ratios
// hold from machine to machine only roughly, and a table names its own.
#pragma once

#include <string>
#include <vector>

namespace bench {

// A few lines: vendor, family, model and name; the extensions the paths
// and the copy depend on; the cooling and scan-out paths this one runs.
std::vector<std::string> DescribeProcessor();

}  // namespace bench
