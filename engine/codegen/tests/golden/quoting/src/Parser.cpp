#include "/opt/tarvolex/Include/Common.h"
#include "Parser.h"
#include "ParserConst.h"
#include "ParserDataTable.h"

Parser::Parser()
{
	InitLexer(GetParserLexTable());
	InitDfaTable(GetParserDfaTable());
}

Parser::~Parser()
{
}

bool Parser::UserAbort()
{
	return false;
}

StackData * Parser::OnReduce(int nProductionIndex)
{
	UserStackData * pData = new UserStackData;

	switch (nProductionIndex)
	{
	case List_B563:
	// List : Item
		break;
	
	case List_2605:
	// List : List Item
		break;
	
	case Item_AB4E:
	// Item : Word
		break;
	
	case Item_55BA:
	// Item : \" Word \"
		break;
	
	case Item_2DDB:
	// Item : back\\ .
		break;
	
	case Item_53:
	// Item : S
		break;
	
	case S_EC09:
	// S : tafaa
		break;
	
	case S_EC09_1:
	// S : tbadj
		break;
	
	
	default:
		break;
	}

	return pData;
}

void Parser::OnAcceptToken(int /*nToken*/, const TextInfo & /*info*/)
{
}

bool Parser::OnErrorStop(const TErrorInfo & /*info*/, bool bRecoverable)
{
	// Let the parser recover where the grammar allows it; stop otherwise.
	return bRecoverable ? false : true;
}
