import tarvort.*;

/**
 * The data a reduce attaches to its stack item.
 */
class UserStackData extends StackData
{
}

/**
 * The parser of the grammar.
 */
public class Parser extends ParserBase
{
	public Parser()
	{
		InitDfaTable(ParserDataTable.GetDfaTable());
		InitLexer(ParserDataTable.GetLexTable());
	}

	protected boolean UserAbort()
	{
		return false;
	}

	protected StackData OnReduce(int nProductionIndex)
	{
		UserStackData data = new UserStackData();

		switch (nProductionIndex)
		{
		case ParserDataTable.List_B563:
		// List : Item
			break;
		
		case ParserDataTable.List_2605:
		// List : List Item
			break;
		
		case ParserDataTable.Item_AB4E:
		// Item : Word
			break;
		
		case ParserDataTable.Item_55BA:
		// Item : \" Word \"
			break;
		
		case ParserDataTable.Item_2DDB:
		// Item : back\\
			break;
		
		case ParserDataTable.Item_53:
		// Item : S
			break;
		
		case ParserDataTable.S_EC09:
		// S : tafaa
			break;
		
		case ParserDataTable.S_EC09_1:
		// S : tbadj
			break;
		
		
		default:
			break;
		}

		return data;
	}

	protected void OnAcceptToken(int nToken, TextInfo info)
	{
	}

	protected boolean OnErrorStop(TErrorInfo info, boolean bRecoverable)
	{
		return bRecoverable ? false : true;
	}
}
