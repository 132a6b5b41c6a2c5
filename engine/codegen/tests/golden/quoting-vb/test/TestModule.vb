Imports System
Imports System.IO
Imports System.Text

' Runs the Parser parser over a test file.
Module TestModule

    Function Main(ByVal args() As String) As Integer
        Dim path As String = "C:\data\te""st\u1λ" & ChrW(8232) & ".txt"
        If args.Length > 0 Then
            path = args(0)
        End If
        Dim text As String = File.ReadAllText(path, Encoding.Default)

        Dim parser As New Parser()
        parser.Text = text
        If parser.Parse() Then
            Console.WriteLine("Parsing completed.")
            Return 0
        End If
        Console.WriteLine("Parsing failed.")
        Return 1
    End Function

End Module
