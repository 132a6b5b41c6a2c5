using System;
using System.IO;
using System.Text;

namespace Test
{
	/// <summary>
	/// Runs the Parser parser over a test file.
	/// </summary>
	class TestClass
	{
		[STAThread]
		static int Main(string[] args)
		{
			string path = args.Length > 0 ? args[0] : "C:\\data\\te\"st\\u1λ\u2028.txt";
			string text = File.ReadAllText(path, Encoding.Default);

			Parser parser = new Parser();
			parser.Text = text;
			if (parser.Parse())
			{
				Console.WriteLine("Parsing completed.");
				return 0;
			}
			Console.WriteLine("Parsing failed.");
			return 1;
		}
	}
}
