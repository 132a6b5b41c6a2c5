/*
 * Creates the two concrete scanners behind the CRUParser interface, so callers need not name their
 * classes.
 */
#include "engine/codegen/RUParser.h"

#include "engine/codegen/scan/CodeScanners.h"

namespace tarvolex {

std::unique_ptr<CRUParser> CreateCLikeCodeScanner() { return std::make_unique<CPTextParser>(); }
std::unique_ptr<CRUParser> CreateVbCodeScanner() { return std::make_unique<CVbTextParser>(); }

}  // namespace tarvolex
