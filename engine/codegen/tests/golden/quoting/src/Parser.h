#ifndef __PARSER__
#define __PARSER__

#include "/opt/tarvolex/Include/ParserBase.h"

// The data a reduce attaches to its stack item; the parser releases it with
// FinalRelease. Add the fields your actions need.
class UserStackData : public StackData
{
public:
	UserStackData() {}
	virtual ~UserStackData() {}

	virtual void FinalRelease() { delete this; }
};

class Parser : protected ParserBase
{
public:
	Parser();
	virtual ~Parser();

	virtual void SetText(const TCHAR * pText) { ParserBase::SetText(pText); }
	virtual bool Parse() { return ParserBase::Parse(); }

protected:
	virtual bool UserAbort();
	virtual StackData * OnReduce(int nProductionIndex);
	virtual void OnAcceptToken(int nToken, const TextInfo & info);
	virtual bool OnErrorStop(const TErrorInfo & info, bool bRecoverable);
};

#endif
