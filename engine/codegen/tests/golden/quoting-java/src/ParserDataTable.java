import tarvort.*;

/**
 * The tables of the parser: lexer, parse table, token names and one
 * constant per production.
 */
public class ParserDataTable
{
	public static final int	List_B563			= 1;
	public static final int	List_2605			= 2;
	public static final int	Item_AB4E			= 3;
	public static final int	Item_55BA			= 4;
	public static final int	Item_2DDB			= 5;
	public static final int	Item_53			= 6;
	public static final int	S_EC09			= 7;
	public static final int	S_EC09_1			= 8;

	private static int[] anLexTable =
	{
		4,412,56,134,746,256,32,90,0,0,7,0,5,0,1,2147483647,
		8,0,4,0,2,0,32,2,0,9,2,0,13,2,0,10,
		1,5,0,1,2147483647,4,0,65,90,2,2,1,34,3,2,1,
		92,4,9,1,5,116,97,102,97,97,5,9,1,5,116,98,
		97,100,106,6,24,0,0,1,0,0
	};

	private static int[] anDfaTable =
	{
		4,0,7,9,17,18,18,0,4,0,0,12,1,5,7,3,
		0,0,1,1,9,0,1,2,4,0,1,3,8,0,1,4,
		10,0,1,5,11,0,1,8,2,0,1,9,1,0,1,10,
		7,0,1,6,7,0,0,1,2,1,1,1,8,0,2,2,
		1,1,8,0,2,3,1,1,8,0,2,4,1,1,8,0,
		2,5,1,1,8,0,2,6,1,1,8,0,1,6,7,3,
		0,2,1,1,9,0,1,2,4,0,1,3,8,0,1,4,
		10,0,1,5,11,0,3,6,0,1,7,0,0,0,1,9,
		3,0,1,10,7,0,1,6,7,0,0,3,2,1,2,2,
		8,0,2,2,2,2,8,0,2,3,2,2,8,0,2,4,
		2,2,8,0,2,5,2,2,8,0,2,6,2,2,8,0,
		1,1,7,0,0,4,1,1,5,0,1,1,7,0,0,5,
		1,2,6,0,1,6,7,0,0,6,2,1,4,3,9,0,
		2,2,4,3,9,0,2,3,4,3,9,0,2,4,4,3,
		9,0,2,5,4,3,9,0,2,6,4,3,9,0,1,6,
		7,0,0,7,2,1,6,1,9,0,2,2,6,1,9,0,
		2,3,6,1,9,0,2,4,6,1,9,0,2,5,6,1,
		9,0,2,6,6,1,9,0,1,6,7,0,0,8,2,1,
		5,1,9,0,2,2,5,1,9,0,2,3,5,1,9,0,
		2,4,5,1,9,0,2,5,5,1,9,0,2,6,5,1,
		9,0,1,6,7,0,0,9,2,1,3,1,9,0,2,2,
		3,1,9,0,2,3,3,1,9,0,2,4,3,1,9,0,
		2,5,3,1,9,0,2,6,3,1,9,0,1,6,7,0,
		0,10,2,1,7,1,10,0,2,2,7,1,10,0,2,3,
		7,1,10,0,2,4,7,1,10,0,2,5,7,1,10,0,
		2,6,7,1,10,0,1,6,7,0,0,11,2,1,8,1,
		10,0,2,2,8,1,10,0,2,3,8,1,10,0,2,4,
		8,1,10,0,2,5,8,1,10,0,2,6,8,1,10,0
	};

	private static TOKNAME[] aTokName =
	{
		new TOKNAME( "", "" ),
		new TOKNAME( "Word", "" ),
		new TOKNAME( "Quote", "\\\"" ),
		new TOKNAME( "Slash", "back\\\\" ),
		new TOKNAME( "tafaa", "" ),
		new TOKNAME( "tbadj", "" ),
		new TOKNAME( "_EOF_", "_EOF_" )
	};

	public static int[] GetLexTable()
	{
		return anLexTable;
	}

	public static int[] GetDfaTable()
	{
		return anDfaTable;
	}

	public static TOKNAME[] GetTokName()
	{
		return aTokName;
	}
}
