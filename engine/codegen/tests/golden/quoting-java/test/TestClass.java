import java.io.*;

/**
 * Runs the Parser parser over a test file.
 */
public class TestClass
{
	public static void main(String[] args) throws IOException
	{
		String path = args.length > 0 ? args[0] : "C:\\data\\te\"st\\u1\u03BB\u2028.txt";
		String encoding = "";
		FileInputStream stream = new FileInputStream(path);
		Reader reader = encoding.length() > 0 ? new InputStreamReader(stream, encoding) : new InputStreamReader(stream);
		StringBuffer text = new StringBuffer();
		char[] buffer = new char[4096];
		for (int n = reader.read(buffer); n > 0; n = reader.read(buffer))
			text.append(buffer, 0, n);
		reader.close();

		Parser parser = new Parser();
		parser.SetText(text.toString());
		if (parser.Parse())
		{
			System.out.println("Parsing completed.");
			System.exit(0);
		}
		System.out.println("Parsing failed.");
		System.exit(1);
	}
}
