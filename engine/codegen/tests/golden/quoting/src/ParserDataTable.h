#ifndef ___PARSER_DATA_TABLES___
#define ___PARSER_DATA_TABLES___


#include "/opt/tarvolex/Include/Common.h"


int * GetParserLexTable();

int * GetParserDfaTable();

TOKNAME * GetParserTokName();


#endif
